object ChartInChartForm: TForm
  Width = 600
  Height = 420
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 600
    Height = 420
    BevelOuter = bvNone
    Header.Text = 'Departments'
    Header.Font.Size = 12
    Footer.Visible = False
    Legend.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 100
    BottomAxis.Options = []
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 100
    LeftAxis.Options = []
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Departments: TPXChartInChart
    Panel = ChartPanel1
    Caption = 'Departments'
    ValueLabelStyle = tsCaption
    AxisThreshold = 120
    LabelThreshold = 60
    SubChartHorizontalAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels, aoGrid]
    SubChartVerticalAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels, aoGrid]
    Values = <
      item
        Caption = 'Research'
        Color = $00F0E0C8
        SubChartType = ctArea
        X = 4
        Y = 50
        Width = 44
        Height = 40
      end
      item
        Caption = 'Sales'
        Color = $00C8F0E0
        SubChartType = ctLine
        X = 54
        Y = 50
        Width = 42
        Height = 40
      end
      item
        Caption = 'Staff'
        Color = $00D0D0F8
        Style = ssRaisedRoundRect
        SubChartType = ctPie
        TextBoxAlignment = txCenterRight
        X = 4
        Y = 8
        Width = 24
        Height = 26
      end>
  end
end
