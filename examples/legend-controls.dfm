object LegendControlsForm: TForm
  Width = 640
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 360
    BevelOuter = bvLowered
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 6
    BottomAxis.Title.Text = 'Quarter'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 100
    LeftAxis.Title.Text = 'Share'
    RightAxis.Visible = False
    TopAxis.Visible = False
    Header.Text = 'Market share by region'
    Header.Font.Size = 12
  end
  object North: TPXChart
    Caption = 'North'
    Color = 13135420
    Panel = ChartPanel1
    Values = <
      item
        Caption = 'Q1'
        Value = 42
      end
      item
        Caption = 'Q2'
        Value = 48
      end
      item
        Caption = 'Q3'
        Value = 55
      end>
  end
  object South: TPXChart
    Caption = 'South'
    Color = 1341670
    Panel = ChartPanel1
    Values = <
      item
        Caption = 'Q1'
        Value = 30
      end
      item
        Caption = 'Q2'
        Value = 27
      end
      item
        Caption = 'Q3'
        Value = 35
      end>
  end
  object West: TPXChart
    Caption = 'West'
    Color = 3973160
    Panel = ChartPanel1
    Values = <
      item
        Caption = 'Q1'
        Value = 18
      end
      item
        Caption = 'Q2'
        Value = 22
      end
      item
        Caption = 'Q3'
        Value = 15
      end>
  end
  object LegendBox1: TPXChartLegendBox
    Left = 430
    Top = 10
    Width = 200
    Height = 80
    Panel = ChartPanel1
  end
  object LegendListBox1: TPXLegendListBox
    Left = 430
    Top = 100
    Width = 200
    Height = 80
    Panel = ChartPanel1
  end
end
