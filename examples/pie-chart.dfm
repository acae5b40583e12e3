object PieChartForm: TForm
  Width = 480
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Budget by department'
    Header.Font.Size = 12
    Legend.TextStyle = tsCaption
    Footer.Visible = False
    BottomAxis.Visible = False
    LeftAxis.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Budget: TPXPieChart
    Panel = ChartPanel1
    Caption = 'Budget'
    Offset = 90
    OuterRadius = 0.88
    ValueLabelStyle = tsPercent
    Values = <
      item
        Caption = 'Manufacturing'
        Color = $00B47C1F
        Value = 1000.0
      end
      item
        Caption = 'Marketing'
        Color = $000E7FFF
        Value = 3000.0
        Explode = 18.0
      end
      item
        Caption = 'Research'
        Color = $002CA02C
        Value = 500.0
      end
      item
        Caption = 'Development'
        Color = $002827D6
        Value = 4000.0
      end
      item
        Caption = 'Purchases'
        Color = $00BD6794
        Value = 1500.0
      end>
  end
end
